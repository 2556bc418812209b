c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/
c     t a m a r i s k 1.21
c       作成日  ：01月02日 03時04分
c       作成者  ：表ソ太郎
c       コメント：点数を入力してマーク【ー】付きで平均を表示します。\  
c     と | も使えます
c     _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/

c     heikinchi-Routine (配列の平均値を返す関数です)

      double precision function heikinchi(hairetsu)
      integer hairetsu
      dimension hairetsu(0:9)
      character*64 realText
c     ** 変数 **
c     この変数に関数の値を代入してください
      double precision retValue
c     添字
      integer i
c     合計
      integer goukei

c     -------------------(以下ループ用変数)
      integer loop00
c     -------------------(ここまで)
      retValue = 0
      i = 0
      goukei = 0
      loop00 = 0
c     
c     ** プログラムここから **
      goukei=0
      loop00=0
    8 if (loop00.ge.(10)) go to    6
      i=loop00
      goukei=goukei+hairetsu(i)
    5 continue
      loop00=loop00+1
      go to    8
    6 continue
      retValue=goukei/10.0d0
      heikinchi = retValue
      return
      end
c     ** プログラムここまで **
      
c     hyouji-Routine (値をマーク付きで表示します)

      subroutine hyouji(atai)
      integer atai
      double precision heikinchi
c     ** 変数 **
c     表示する文字列
      character*256 moji

c     -------------------(以下ループ用変数)
c     -------------------(ここまで)
c     
c     ** プログラムここから **
      moji="★ポイント："
      write(*,  600 ) moji,atai
  600 format(a12,'+',i0)
c     ここで呼び出し元へ戻ります
      return
      end
c     ** プログラムここまで **
      
c     main-Routine (メインルーチンです)

      double precision heikinchi
      character*64 realText
c     ** 変数 **
c     入力された数
      integer kazu
c     平均値ソース
      double precision heikin
c     点数の表ー覧マ
      integer tensuu
      dimension tensuu(0:9)
c     回数カウンタ
      integer kaisu
c     ボールとポイントの合計
c     j8d878c76 : 合計
      integer j8d878c76

c     -------------------(以下ループ用変数)
      integer loop00
      integer loop01
c     -------------------(ここまで)
      kazu = 0
      heikin = 0
      tensuu = 0
      kaisu = 0
      j8d878c76 = 0
      loop00 = 0
      loop01 = 0
c     
c     ** プログラムここから **
c     ソース表示プログラム：ボール・ポイント・マーク【ー】
      kazu=0
      write(*,'(a)') '数を入力してください（ソ－ト対象）：'
      call readInteger(kazu)
    5 continue
      write(*,  610 ) kazu
  610 format('"表示："+',i0)
c     もし、kazu が 0以上 時ならば
      if (kazu.ge.0) then
c     YES 処理
c     もし、kazu が 0と等しい時ならば
      if (kazu.eq.0) then
c     YES 処理
      heikin=0.0d0
      else
c     NO 処理
c     ０以外はそのまま
      endif
c     条件文終わり
      else
c     NO 処理
c     もし、kazu が -100より小さいまたは kazu が -1と等しくない時ならば
      if (kazu.lt.-100 .or. kazu.ne.-1) then
c     YES 処理
      write(*,  620 ) 
  620 format('"エラー：終了します"')
      stop
      else
c     NO 処理
      write(*,  630 ) 
  630 format('"負の数です"')
      endif
c     条件文終わり
      endif
c     条件文終わり
      j8d878c76=0
      loop00=0
   28 if (loop00.ge.(kazu)) go to   26
      kaisu=loop00
      tensuu(kaisu)=kaisu*2
   30 continue
c     合計 が 100より小さい時の間繰り返し
      if (j8d878c76.ge.100) go to   31 
      j8d878c76=j8d878c76+tensuu(kaisu)
c     もし、合計 が 50より大きい時ならば
      if (j8d878c76.gt.50) then
c     YES 処理
      go to   31
      else
c     NO 処理
      go to   30
      endif
c     条件文終わり
   40 continue
      go to   30
   31 continue
   25 continue
      loop00=loop00+1
      go to   28
   26 continue
      loop01=0
   48 if (loop01.ge.(3)) go to   46
      write(*,  640 ) 
  640 format('"繰り返し表示マーク"')
   50 continue
c     kazu が 0より大きいかつ kazu が 10より小さい時まで繰り返し
      kazu=kazu-1
      go to   52
   55 continue
   52 continue
      if (kazu.le.0 .or. kazu.ge.10) go to   50 
   51 continue
   45 continue
      loop01=loop01+1
      go to   48
   46 continue
      go to    5
      go to   65
c     もし、heikin が 1.5以下 時ならば
      if (heikin.le.1.5d0) then
c     YES 処理
      write(*,  650 ) trim(realText(heikin,0,6,0))
  650 format(a)
      else
c     NO 処理
      endif
c     条件文終わり
   65 continue
      /* j92bc90da8b4c8f718146835c815b83588179815b817a837d815b834
     &e j92bc90da8b4c8f718146835c815b83588179815b817a837d815b834e
     & j92bc90da8b4c8f718146835c815b83588179815b817a837d815b834e 
     &j92bc90da8b4c8f718146835c815b83588179815b817a837d815b834e j
     &92bc90da8b4c8f718146835c815b83588179815b817a837d815b834e j9
     &2bc90da8b4c8f718146835c815b83588179815b817a837d815b834e j92
     &bc90da8b4c8f718146835c815b83588179815b817a837d815b834e j92b
     &c90da8b4c8f718146835c815b83588179815b817a837d815b834e j92bc
     &90da8b4c8f718146835c815b83588179815b817a837d815b834e j92bc9
     &0da8b4c8f718146835c815b83588179815b817a837d815b834e j92bc90
     &da8b4c8f718146835c815b83588179815b817a837d815b834e j92bc90d
     &a8b4c8f718146835c815b83588179815b817a837d815b834e */ printf
     &("%f\n", &%v2|&%);
      hyouji(&%v1|&%)
      heikin=heikinchi(!array error!)
      write(*,  660 ) trim(realText(heikin,0,6,0))
  660 format('"平均は"+',a)
      stop
      end
c     ** プログラムここまで **
      
c     ---- 以下自動生成関数 ----
c     *- 実数の表示 ----------*
      character*64 function realText(v,w,d,form)
      double precision v
      integer w,d,form,k
      character*64 t
      character*16 f
      write(f,'(a,i0,a)') '(f60.',d,')'
      if (form.eq.2) write(f,'(a,i0,a)') '(es60.',d,'e3)'
      write(t,f) v
      t = adjustl(t)
      if (t(1:1).eq.'.') t = '0'//t
      if (t(1:2).eq.'-.') t = '-0'//t(2:)
      k = index(t,'E')
      if (k.gt.0) t(k:k) = 'e'
      if (k.gt.0 .and. t(k+2:k+2).eq.'0') t(k+2:) = t(k+3:)
      k = index(t,'.')
      if (d.eq.0) t(k:) = t(k+1:)
      if (form.ne.0 .and. t(1:1).ne.'-') t = '+'//t
      realText = t
      k = w-len_trim(t)
      if (k.gt.0) realText = repeat(' ',k)//t
      return
      end
c     *- 読み込み -------------*
      subroutine readLine(b,n)
      character*255 b
      integer n
      logical ended
      data ended /.false./
      b = ' '
      n = 0
      if (ended) return
      read(*,'(a)',advance='no',size=n,eor=1,end=2) b
    1 return
    2 ended = .true.
      n = 0
      return
      end
      subroutine readStart(b,n,p,neg)
      character*255 b
      integer n,p
      logical neg
      p = 1
    1 if (p.le.n) then
      if (index(' '//char(9)//char(11)//char(12)//char(13),b(p:p)
     &).gt.0) then
      p = p+1
      go to 1
      endif
      endif
      neg = .false.
      if (p.le.n) then
      if (index('+-',b(p:p)).gt.0) then
      neg = b(p:p).eq.'-'
      p = p+1
      endif
      endif
      return
      end
      integer function digitAt(b,n,p,base)
      character*255 b
      integer n,p,base
      digitAt = -1
      if (p.le.n) digitAt = index('0123456789abcdefABCDEF',b(p:p)
     &)-1
      if (digitAt.ge.16) digitAt = digitAt-6
      if (digitAt.ge.base) digitAt = -1
      return
      end
      subroutine readInteger(val)
      integer val,n,p,d,digitAt
      integer*8 m
      character*255 b
      logical neg,over
      call readLine(b,n)
      call readStart(b,n,p,neg)
      val = 0
      m = 0
      over = .false.
      d = digitAt(b,n,p,10)
      if (d.lt.0) return
    1 if (m.gt.(huge(m)-d)/10) over = .true.
      if (.not.over) m = m*10+d
      p = p+1
      d = digitAt(b,n,p,10)
      if (d.ge.0) go to 1
      if (neg) m = -m
      if (over .and. .not.neg) m = huge(m)
      if (over .and. neg) m = 0
      m = iand(m,4294967295_8)
      if (m.ge.2147483648_8) m = m-4294967296_8
      val = int(m)
      return
      end
      subroutine readDouble(val)
      double precision val
      integer n,p,q,e,k,s,x,d,f,digitAt
      integer*8 m
      character*255 b
      logical neg
      call readLine(b,n)
      call readStart(b,n,p,neg)
      val = 0
      if (p+1.le.n) then
      if (b(p:p+1).eq.'0x' .or. b(p:p+1).eq.'0X') go to 5
      endif
      q = p
      k = 0
      f = 0
    1 if (digitAt(b,n,q,10).ge.0) then
      k = k+1
      q = q+1
      go to 1
      endif
      if (f.eq.0 .and. q.le.n) then
      if (b(q:q).eq.'.') then
      f = 1
      q = q+1
      go to 1
      endif
      endif
      if (k.eq.0) return
      e = q
      if (q.le.n) then
      if (index('eE',b(q:q)).gt.0) then
      e = q+1
      if (e.le.n) then
      if (index('+-',b(e:e)).gt.0) e = e+1
      endif
      if (digitAt(b,n,e,10).lt.0) e = q
    2 if (digitAt(b,n,e,10).ge.0) then
      e = e+1
      go to 2
      endif
      endif
      endif
      read(b(p:e-1),*,err=9) val
      if (neg) val = -val
      return
    9 val = 0
      return
    5 q = p+2
      m = 0
      k = 0
      s = 0
      f = 0
    6 d = digitAt(b,n,q,16)
      if (d.ge.0) then
      k = k+1
      if (m.lt.576460752303423488_8) then
      m = m*16+d
      s = s-4*f
      else
      s = s+4*(1-f)
      endif
      q = q+1
      go to 6
      endif
      if (f.eq.0 .and. q.le.n) then
      if (b(q:q).eq.'.') then
      f = 1
      q = q+1
      go to 6
      endif
      endif
      if (k.eq.0) return
      if (q.le.n) then
      if (index('pP',b(q:q)).gt.0) then
      e = q+1
      k = 1
      if (e.le.n) then
      if (b(e:e).eq.'-') k = -1
      if (index('+-',b(e:e)).gt.0) e = e+1
      endif
      x = 0
    7 d = digitAt(b,n,e,10)
      if (d.ge.0) then
      if (x.lt.100000) x = x*10+d
      e = e+1
      go to 7
      endif
      s = s+k*x
      endif
      endif
      val = scale(dble(m),s)
      if (neg) val = -val
      return
      end
